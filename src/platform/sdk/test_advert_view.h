#pragma once
// What the simulated SDKs put on screen, drawn with the UI toolkit: the full-screen test advert
// (network, kind, "Test advert", its countdown, close and skip buttons) above everything, and a
// labelled strip per visible banner at the top of the screen. Kept in step with the SDK state
// every frame; a scene change takes the objects away and the next frame puts them back.
namespace zelk {

class Engine;
void syncTestAdvertView(Engine& e);
void resetTestAdvertView();  // a new run: forget the previous engine's objects

}  // namespace zelk
