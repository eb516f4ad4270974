/*
 * Prints the events stored in the data directory to standard output, one tab-separated line each.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/files.h"
#include "platform/sdk/analytics_sdk.h"

namespace zelk {

int runAnalyticsCommand(int argc, char** argv) {
  std::string verb;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) Files::setDataDir(argv[++i]);
    else if (verb.empty()) verb = argv[i];
    else verb = "?";
  }
  if (verb != "list") {
    std::fprintf(stderr, "usage: game analytics list   [--data-dir DIR]\n");
    return 2;
  }
  for (const AnalyticsEvent& e : AnalyticsSdk::list(Files::dataDir())) {
    if (e.durationSeconds >= 0) std::printf("%lld\t%s\t%s\t%.3f s\n", e.id, e.time.c_str(), e.name.c_str(), e.durationSeconds);
    else std::printf("%lld\t%s\t%s\n", e.id, e.time.c_str(), e.name.c_str());
  }
  return 0;
}

}  // namespace zelk
