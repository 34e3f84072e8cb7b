// Why a file operation failed, in German like every other text of the program, whatever the
// locale: the C library's texts follow the locale and are English in the usual C locale.
#pragma once

#include <string>

// error: an errno value. Values without a text of their own get the C library's.
std::string ErrorText(int error);
