#pragma once
// Web downloads by address (GET), run on worker threads so that no frame waits on the network.
// Completions are handed to the main thread by the frame loop (after the frame's input), never
// inside the call that started the download. Every download is bounded: connect and total
// timeouts, a minimum transfer speed (a server that drips a byte at a time is dropped), a body
// size cap, a redirect limit, http and https only, TLS certificates and host names verified.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace zelk {

struct DownloadLimits {
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  long lowSpeedBytesPerSecond = 64;  // below this for lowSpeedSeconds the transfer is dropped
  long lowSpeedSeconds = 5;
  size_t maxBytes = 1 << 20;         // bodies above this fail with "too large"
  long maxRedirects = 3;
};

struct DownloadResult {
  bool ok = false;          // transfer complete with status 200..299 within the limits
  long status = 0;          // HTTP status, 0 when none arrived
  std::string body;         // empty unless ok
  std::string contentType;  // as the server sent it, lower case, parameters removed
  std::string error;        // why it failed, for the log
};

// The settings server's address for this run when the command line names one (--ad-server);
// empty when it does not.
void setSettingsServerOverride(std::string url);
const std::string& settingsServerOverride();

class HttpDownloads : public EngineModule {
 public:
  using Done = std::function<void(const DownloadResult&)>;

  HttpDownloads();
  ~HttpDownloads() override;  // cancels what runs and waits for the workers

  // Starts a download; `done` runs on the main thread in a later frame (also on failure).
  void get(const std::string& url, Done done, DownloadLimits limits = {});
  int pending() const;

  // Blocks the calling thread until every started download has finished (tools, tests that run
  // no frames). The completions still wait for the next frame.
  void waitIdle();

  void afterInput(Engine&) override;  // delivers finished downloads

  // The downloader of the running engine (installed into every engine).
  static HttpDownloads* of(Engine& e);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace zelk
