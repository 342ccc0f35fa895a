#pragma once

namespace rf {

class App;

// Lets the built-in driver play: it reports each race on stdout as one line
// and asks the application to quit when its last race is over.
void installAutopilot(App& app);

}  // namespace rf
