#pragma once
// The engine's use count and session, shared by the handles and the engine
// state; not for callers outside the binding.

namespace prj_convert {

void addBtrieveUse();
// Answers the count of uses left.
int dropBtrieveUse();
void markBtrieveSessionStarted();
// Whether a session was started since the last stop; clears it.
bool takeBtrieveSessionStarted();

}  // namespace prj_convert
