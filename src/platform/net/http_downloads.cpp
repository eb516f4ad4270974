/*
 * Runs each web download as a blocking curl transfer on its own thread and carries the result back
 * to the frame loop. `get` counts the download as running and starts a worker; the worker moves
 * its result and callback into `finished` under the mutex, and `afterInput` joins ended workers,
 * then runs the callbacks with the mutex released. Destruction raises a shared cancel flag that
 * curl's progress callback polls, then joins the workers. The end of the file registers the module
 * and holds the settings server override.
 */
#include "platform/net/http_downloads.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zelk {

namespace {
constexpr int kDownloadsModuleOrder = 150;

struct Transfer {
  std::string body;
  size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
};

// Must return exactly the bytes it was given, or curl fails the transfer. The cap is tested before
// appending: with a cap of 1000 and 900 bytes held, a chunk of 100 fits, while one of 101 is
// refused and nothing of it is kept.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  if (t->body.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t->body.append(data, n);
  return n;
}

// A nonzero return makes curl abort the transfer.
int watchCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->cancelled->load() ? 1 : 0;
}

// "Text/XML; charset=UTF-8" becomes "text/xml". Without a semicolon `find` gives npos and the
// whole string stays; a null header gives "".
std::string plainContentType(const char* raw) {
  std::string s = raw ? raw : "";
  s = s.substr(0, s.find(';'));
  s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

DownloadResult runTransfer(const std::string& url, const DownloadLimits& limits, const std::atomic<bool>& cancelled) {
  DownloadResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  Transfer t;
  t.maxBytes = limits.maxBytes;
  t.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for timeouts, which are process-wide and unfit for worker
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  // Refuses early when the server declares its length; `collectBody` still counts what arrives,
  // after decoding.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collectBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // curl calls the progress function only with this off, so cancelling depends on it.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watchCancel);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // identity or compressed, decoded by curl

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  char* type = nullptr;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
  // The header text belongs to the curl handle, so it is copied before the cleanup.
  r.contentType = plainContentType(type);
  curl_easy_cleanup(curl);

  // Tested first, because a stop by `collectBody` also shows up as a plain write error in `code`.
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "body larger than " + std::to_string(limits.maxBytes) + " bytes";
  } else if (code != CURLE_OK) {
    r.error = errorText[0] ? errorText : curl_easy_strerror(code);
  } else if (r.status < 200 || r.status > 299) {
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}
}  // namespace

struct HttpDownloads::Shared {
  std::atomic<bool> cancelled{false};
  mutable std::mutex mu;
  std::condition_variable idle;
  int running = 0;
  std::vector<std::pair<DownloadResult, Done>> finished;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Worker> workers;  // main thread only
};

HttpDownloads::HttpDownloads() : shared_(std::make_shared<Shared>()) {
  static std::once_flag once;
  // Global setup runs once per process, before any worker can exist to race on it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpDownloads::~HttpDownloads() {
  // Must precede the joins, or they would wait for transfers to end or time out. Results not yet
  // delivered are dropped without their callbacks.
  shared_->cancelled = true;
  for (auto& w : shared_->workers)
    if (w.thread.joinable()) w.thread.join();
}

void HttpDownloads::get(const std::string& url, Done done, DownloadLimits limits) {
  std::shared_ptr<Shared> s = shared_;
  {
    std::lock_guard lock(s->mu);
    // Counted before the thread starts, so a `waitIdle` right after `get` cannot miss it.
    ++s->running;
  }
  auto finishedFlag = std::make_shared<std::atomic<bool>>(false);
  std::thread t([s, url, limits, finishedFlag, done = std::move(done)]() mutable {
    DownloadResult r = runTransfer(url, limits, s->cancelled);
    // One lock covers queueing and the decrement, so `pending` sees the download as running or
    // finished, with no gap.
    std::lock_guard lock(s->mu);
    s->finished.emplace_back(std::move(r), std::move(done));
    --s->running;
    *finishedFlag = true;
    s->idle.notify_all();
  });
  s->workers.push_back({std::move(t), finishedFlag});
}

int HttpDownloads::pending() const {
  std::lock_guard lock(shared_->mu);
  return shared_->running + int(shared_->finished.size());
}

void HttpDownloads::waitIdle() {
  std::unique_lock lock(shared_->mu);
  shared_->idle.wait(lock, [&] { return shared_->running == 0; });
}

void HttpDownloads::afterInput(Engine&) {
  // Finished workers are joined here, so a long run (an icon every few seconds) keeps no threads.
  auto& w = shared_->workers;
  for (size_t i = 0; i < w.size();) {
    if (*w[i].done) {
      // The flag is set near the worker's end, so this wait is short. The join must come before
      // the slot is overwritten, as assigning to a joinable thread terminates the program. `i`
      // stays put to check the worker moved in.
      w[i].thread.join();
      w[i] = std::move(w.back());
      w.pop_back();
    } else {
      ++i;
    }
  }
  std::vector<std::pair<DownloadResult, Done>> ready;
  {
    std::lock_guard lock(shared_->mu);
    // Taken out in one swap so callbacks run unlocked; a callback calling `get` would otherwise
    // deadlock on the mutex.
    ready.swap(shared_->finished);
  }
  // Completions may start new downloads; those land in `finished` for a later frame.
  for (auto& [result, done] : ready)
    if (done) done(result);
}

HttpDownloads* HttpDownloads::of(Engine& e) { return e.module<HttpDownloads>(); }

void registerNetModules() {
  Engine::registerModuleFactory(kDownloadsModuleOrder, [](Engine& e) {
    if (!e.module<HttpDownloads>()) e.addModule(std::make_shared<HttpDownloads>());
  });
}

namespace {
std::string& serverOverride() {
  static std::string url;
  return url;
}
}  // namespace
void setSettingsServerOverride(std::string url) { serverOverride() = std::move(url); }
const std::string& settingsServerOverride() { return serverOverride(); }

}  // namespace zelk
