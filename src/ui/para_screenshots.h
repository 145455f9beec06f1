#pragma once
// Pictures of the parameters window for the documentation: one PNG per page.
#include <QString>

namespace zg {

struct Workspace;

// Grabs each of the six pages of a parameters window built over ws to DIR/params-<n>.png
// (n = 1..6). Returns how many pictures were written.
int SaveParaFormScreenshots(Workspace& ws, const QString& dir);

}  // namespace zg
