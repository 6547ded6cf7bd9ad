#pragma once
// The live counts that decide the end of a level (enemies alive, shots in flight) must be back to
// zero once a scene's objects are gone: a count left over would hold the next level open or end it
// early. Checked at every scene change; builds with sanitizers stop at the first leak, so a soak
// run cannot miss one.
#include <string>

namespace vk::SessionCounters {

// "" when every count is zero, else the counts that are not ("ENEMIES_ALIVE=1 BULLETS_EXISTS=2").
std::string Leftovers();
// Called between the old scene's end and the new one's start.
void CheckAtSceneChange(const std::string& nextScene);

}  // namespace vk::SessionCounters
