#include "platform/app/services.h"

#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr size_t kMaxAddressLength = 2048;

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Unreserved, reserved and percent characters of RFC 3986; no spaces, quotes, backticks, pipes,
// angle brackets or backslashes.
bool addressCharacter(unsigned char c) {
  if (std::isalnum(c)) return true;
  static const std::string allowed = "-._~:/?#[]@!$&'()*+,;=%";
  return allowed.find(char(c)) != std::string::npos;
}

bool fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}
}  // namespace

bool isOpenableAddress(const std::string& url, std::string* why) {
  if (url.empty()) return fail(why, "empty address");
  if (url.size() > kMaxAddressLength) return fail(why, "address too long");
  for (unsigned char c : url)
    if (!addressCharacter(c)) return fail(why, "character not allowed in an address");
  // No shell ever sees the address, but command substitution in one is a sure sign of an attack.
  if (url.find("$(") != std::string::npos || url.find("${") != std::string::npos)
    return fail(why, "shell syntax in an address");
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return fail(why, "no scheme");
  const std::string scheme = lower(url.substr(0, colon));
  const std::string rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") {
    if (rest.rfind("//", 0) != 0) return fail(why, "web address without //host");
    std::string host = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (host.empty() || host[0] == '@' || host[0] == ':') return fail(why, "web address without a host");
    return true;
  }
  if (scheme == "market" || scheme == "itms-apps" || scheme == "itms-appss") {
    if (rest.size() < 3) return fail(why, "store address without a target");
    return true;
  }
  return fail(why, "scheme not allowed (only http, https, market, itms-apps)");
}

// The address as a log line may show it: at most 200 characters, control characters as '?', so a
// hostile address cannot forge further log lines.
static std::string printable(const std::string& url) {
  std::string out = url.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

bool PlatformServices::openUrl(const std::string& url) {
  std::string why;
  if (!isOpenableAddress(url, &why)) {
    logWarning("Refused to open address \"", printable(url), "\": ", why);
    return false;
  }
  return launch(url);
}

void PlatformServices::vibrate() { buzz(kVibrationMilliseconds); }

void PlatformServices::quit(int exitCode) { engine_.requestQuit(exitCode); }

std::string PlatformServices::storageFolder() { return Files::dataDir(); }

void installPlatformServices(Engine& e) {
  if (!e.service<PlatformServices>()) e.setService<PlatformServices>(std::make_shared<SdlPlatformServices>(e));
}

// Every engine gets the services; tests replace them with the recording double.
void registerPlatformServices() { Engine::registerModuleFactory(0, [](Engine& e) { installPlatformServices(e); }); }

}  // namespace zelk
