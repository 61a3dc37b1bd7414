#pragma once
// How long a hint stays up, for every hint of the program. Qt has no such setting of its own, so
// the program's hints are shown through one application-wide filter that applies the pause.
namespace HintHidePause {
// In milliseconds; 0 or less leaves the platform's own pause.
void Set(int msecs);
int Get();
}  // namespace HintHidePause
