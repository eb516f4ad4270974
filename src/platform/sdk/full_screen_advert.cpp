/*
 * Holds the one advert on screen and the game's time scale and volume from before it. Beginning an
 * advert saves both and sets them to 0; the player actions only note the wanted end, and the next
 * advance carries it out or, without one, counts towards the planned end. Closing goes through
 * finish, which restores the game before it tells the caller.
 */
#include "platform/sdk/full_screen_advert.h"

#include <optional>

#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
struct State {
  std::optional<ShownAdvert> advert;
  std::function<void(AdvertEnd)> ended;
  std::optional<AdvertEnd> requestedEnd;  // a player action waiting for the next frame
  float savedTimeScale = 1;
  float savedVolume = 1;
};
State& state() {
  static State s;
  return s;
}

void finish(AdvertEnd end) {
  State& s = state();
  if (!s.advert) return;
  logInfo("Test advert ", advertEndName(end), ": ", s.advert->network, " ", s.advert->kind);
  s.advert.reset();
  s.requestedEnd.reset();
  if (Engine* e = Engine::current()) e->time().setTimeScale(s.savedTimeScale);
  AudioListener::setVolume(s.savedVolume);
  // The callback is moved out and the state cleared before the call, so that it may begin another
  // advert without its new state being wiped here.
  auto ended = std::move(s.ended);
  s.ended = nullptr;
  if (ended) ended(end);
}
}  // namespace

bool FullScreenAdvert::up() { return state().advert.has_value(); }
const ShownAdvert* FullScreenAdvert::current() { return state().advert ? &*state().advert : nullptr; }

void FullScreenAdvert::begin(ShownAdvert advert, std::function<void(AdvertEnd)> ended) {
  State& s = state();
  // An advert already up stays, and the new callback is dropped, so callers check up() first.
  if (s.advert) return;
  if (Engine* e = Engine::current()) {
    s.savedTimeScale = e->time().timeScale();
    e->time().setTimeScale(0);
  }
  s.savedVolume = AudioListener::volume();
  AudioListener::setVolume(0);
  s.advert = std::move(advert);
  s.ended = std::move(ended);
}

bool FullScreenAdvert::close() {
  State& s = state();
  if (!s.advert) return false;
  s.requestedEnd = s.advert->secondsLeft > 0 ? AdvertEnd::ClosedEarly : AdvertEnd::Completed;
  return true;
}

bool FullScreenAdvert::skip() {
  State& s = state();
  if (!s.advert) return false;
  // Skipping matters only for a rewarded video; an interstitial has nothing to lose and counts as
  // completed.
  s.requestedEnd = s.advert->rewarded ? AdvertEnd::Skipped : AdvertEnd::Completed;
  return true;
}

bool FullScreenAdvert::complete() {
  State& s = state();
  if (!s.advert) return false;
  s.advert->secondsLeft = 0;
  s.requestedEnd = AdvertEnd::Completed;
  return true;
}

void FullScreenAdvert::advance(double seconds) {
  State& s = state();
  if (!s.advert) return;
  // A player action goes before the planned end, even when both fall in the same frame.
  if (s.requestedEnd) {
    finish(*s.requestedEnd);
    return;
  }
  s.advert->elapsed += seconds;
  s.advert->secondsLeft = std::max(0.0, s.advert->secondsLeft - seconds);
  if (s.advert->elapsed >= s.advert->plannedAt) finish(s.advert->plannedEnd);
}

void FullScreenAdvert::reset() {
  State& s = state();
  if (s.advert) {
    if (Engine* e = Engine::current()) e->time().setTimeScale(s.savedTimeScale);
    AudioListener::setVolume(s.savedVolume);
  }
  // The callback of an advert still up is discarded without being called.
  s = State{};
}

}  // namespace zelk
