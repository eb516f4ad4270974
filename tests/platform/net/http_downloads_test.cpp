// Downloads against a loopback server: results come in a later frame on the main thread, and a
// broken or hostile server ends in a bounded failure, never a hang or a huge body in memory.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "loopback_server.h"
#include "platform/net/http_downloads.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// A download's callback runs only when the game steps a frame, so fetch starts one request, waits
// for the transfer to go idle, steps once and returns what the callback stored. The fixture's
// routes answer well, with redirects, with error codes, with too much data or far too slowly, and
// the tests compare the result and the time taken. The tests without the fixture cover an
// unreachable port, a non-web address and an engine that ends in mid-transfer. The stopping flag
// is shared with the server's threads, which read it to give up a slow response.
struct Served : ::testing::Test {
  void SetUp() override {
    auto& r = server.routes();
    r.Get("/ok.xml", [](const httplib::Request&, httplib::Response& res) { res.set_content("<a/>", "text/xml; charset=utf-8"); });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    r.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; res.set_content("oops", "text/plain"); });
    r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    r.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok.xml"); });
    // 50 MB in 64 KB chunks, never held whole by the server.
    r.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(50u << 20, "text/xml", [](size_t offset, size_t length, httplib::DataSink& sink) {
        static const std::string chunk(64 << 10, 'x');
        // length is what is still to be sent, so the min keeps the last write within the declared
        // size; 50 MB is exactly 800 of these chunks, so no write is cut short here.
        sink.write(chunk.data(), std::min(length, chunk.size()));
        (void)offset;
        return true;
      });
    });
    // One byte per 300 ms, for far longer than any test waits.
    r.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
        // Returning false abandons the response, so a drip still running at teardown ends after at
        // most about one pause instead of holding up the server's join.
        if (stopping) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sink.write("x", 1);
        return true;
      });
    });
    server.start();
  }
  // Runs before the fixture's members are destroyed, so the flag is already set when the server's
  // destructor joins its thread.
  void TearDown() override { stopping = true; }

  DownloadResult fetch(TestGame& game, const std::string& path, DownloadLimits limits = {}) {
    auto* d = HttpDownloads::of(game.engine());
    EXPECT_NE(d, nullptr);
    DownloadResult got;
    bool done = false;
    // The callback writes to locals by reference, so it has to run before fetch returns; waitIdle
    // and the single step below see to that.
    d->get(server.url(path), [&](const DownloadResult& r) { got = r; done = true; }, limits);
    EXPECT_FALSE(done) << "never inside the call that started it";
    d->waitIdle();
    EXPECT_FALSE(done) << "only the frame loop delivers";
    game.step();
    EXPECT_TRUE(done);
    return got;
  }

  // Declared before the server and so destroyed after it, since the drip handler reads it from a
  // server thread.
  std::atomic<bool> stopping{false};
  LoopbackServer server;
};
}  // namespace

TEST_F(Served, ATextArrivesInTheNextFrameWithItsContentType) {
  TestGame game;
  DownloadResult r = fetch(game, "/ok.xml");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "<a/>");
  // The server sent "text/xml; charset=utf-8"; the result keeps the type without its parameters.
  EXPECT_EQ(r.contentType, "text/xml");
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(fetch(game, "/hop").ok) << "one redirect is followed";
}

TEST_F(Served, BrokenAndHostileAnswersFailWithinTheirLimits) {
  TestGame game;
  DownloadLimits quick;
  // The drip sends about 3 bytes a second, far below 100, so one slow second is enough to end it;
  // the 4 s total is a second bound, still under the 5 s checked below.
  quick.lowSpeedBytesPerSecond = 100;
  quick.lowSpeedSeconds = 1;
  quick.totalTimeoutMs = 4000;
  struct Case {
    const char* path;
    // Part of the expected error. "edirect" matches with either a capital or a small r, and an
    // empty string is found in any text, so the drip may fail with any message.
    const char* errorHas;
  } cases[] = {{"/missing", "404"}, {"/broken", "500"}, {"/loop", "edirect"}, {"/huge", "larger than"}, {"/drip", ""}};
  for (const Case& c : cases) {
    auto begin = std::chrono::steady_clock::now();
    DownloadResult r = fetch(game, c.path, quick);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_FALSE(r.ok) << c.path;
    EXPECT_TRUE(r.body.empty()) << c.path;
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.path << ": " << r.error;
    EXPECT_LT(seconds, 5.0) << c.path;
  }
}

TEST(Downloads, NoServerFailsQuicklyAndOnlyWebAddressesAreFetched) {
  TestGame game;
  auto* d = HttpDownloads::of(game.engine());
  int failures = 0;
  d->get("http://127.0.0.1:1/none", [&](const DownloadResult& r) { failures += !r.ok; });
  // Counted only if the body is empty too, so content read from the local file would leave the
  // total at 1.
  d->get("file:///etc/passwd", [&](const DownloadResult& r) { failures += !r.ok && r.body.empty(); });
  d->waitIdle();
  game.step();
  EXPECT_EQ(failures, 2);
}

TEST(Downloads, AnEngineEndingWhileADownloadRunsCancelsIt) {
  // Declared before the server, so the server's threads have stopped before it goes.
  std::atomic<bool> stop{false};
  LoopbackServer server;
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      sink.write("x", 1);
      return !stop.load();
    });
  });
  server.start();
  auto begin = std::chrono::steady_clock::now();
  {
    // This scope ends the game while the response, which has no end of its own, is still being
    // sent.
    TestGame game;
    HttpDownloads::of(game.engine())->get(server.url("/slow"), [](const DownloadResult&) { FAIL() << "never delivered"; });
    game.step();
  }
  // Set only after the game is gone, so the server cannot have ended the transfer itself and the
  // time below includes the cancelling.
  stop = true;
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 3.0);
}
