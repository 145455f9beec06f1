#pragma once
// The words of a fillword (the data lives in the model, where the grid file reaches it).
#include "model/fillword_state.h"

namespace zg {

// The total of the chosen words' letters (the viewer's "Количество букв в словах").
int ChosenLetterCount(const FillwordState& state);

}  // namespace zg
