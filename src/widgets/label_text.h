// A name or path as a one-line label or panel shows it: its line breaks marked as the result
// lines mark them, so it keeps to its one line.
#pragma once

#include <QString>
#include <string_view>

QString LabelText(std::string_view bytes);
