#pragma once
// Whether one of the level's own panels (objective, pause, result, card gift) is open: tips and
// helps that would open over it wait until it has gone, so one dialog shows at a time.
namespace zelk {

bool levelPanelOpen();

}  // namespace zelk
