#pragma once

namespace rf {

class App;

// The service objects that live across scene loads (the video controller, the
// analytics bootstrap) and the local services behind them, up before any scene.
void addPersistentServices(App& app);

}  // namespace rf
