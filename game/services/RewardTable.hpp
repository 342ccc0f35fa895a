#pragma once

namespace rf {

// The reward dispatch: every set request flag, in the table's order, is
// cleared and its handler run on its scene's manager. A flag whose manager's
// scene is not loaded stays set; that manager clears its flags when it starts.
void serveRewardRequests();

}  // namespace rf
