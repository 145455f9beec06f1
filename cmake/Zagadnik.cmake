# Every source folder is one static library made of the .cpp files found in it, so a new
# file joins its library without an edit here.
function(zagadnik_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${name}/*.h)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(z${name} STATIC ${sources} ${headers})
  target_include_directories(z${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set(deps ${ARGN})
  foreach(dep IN LISTS deps)
    if(dep MATCHES "::")
      target_link_libraries(z${name} PUBLIC ${dep})
    else()
      target_link_libraries(z${name} PUBLIC z${dep})
    endif()
  endforeach()
endfunction()

# One test program per source folder: tests/<folder>/*_test.cpp.
function(zagadnik_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name}_tests PRIVATE
    ZAGADNIK_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    ZAGADNIK_DATA="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(${name}_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()
