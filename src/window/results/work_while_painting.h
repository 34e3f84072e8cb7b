// Long work for the window on a thread of its own, while the window goes on painting: its input
// waits until the work is done, so nothing the work reads can change meanwhile.
#pragma once

#include <functional>

// Returns when work has run.
void WorkWhilePainting(const std::function<void()>& work);
