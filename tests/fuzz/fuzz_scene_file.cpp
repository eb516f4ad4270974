// Scene and template files: any bytes, read as a scene and as a template through the real reader
// (limits, builder, checks), and instantiated and destroyed when they pass. The components below
// carry a field of every kind a file can set, and templates/ under tests/fuzz/resources holds
// templates the inputs may instance.
#include <string>
#include <vector>

#include "fuzz_target.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/scene_file.h"

namespace zelk {
namespace {

enum class FuzzMode { Off, Slow, Fast };
ZELK_ENUM_NAMES(FuzzMode, "Off", "Slow", "Fast")

struct FuzzRecord {
  int count = 0;
  std::string label;
  ObjectRef where;
  std::vector<float> weights;
  static void bind(RecordBuilder<FuzzRecord>& b) {
    // The required mark applies to the field named just before it: a record without "where" is
    // refused, while the others may be left out.
    b.field("count", &FuzzRecord::count, 0)
        .field("label", &FuzzRecord::label, std::string())
        .field("where", &FuzzRecord::where)
        .required()
        .field("weights", &FuzzRecord::weights);
  }
};

class FuzzProbe : public Component {
  ZELK_COMPONENT(FuzzProbe)
 public:
  bool flag = false;
  int count = 0;
  float amount = 0;
  std::string label;
  Vec2 size;
  Vec3 offset;
  Quat turn;
  Color tint;
  FuzzMode mode = FuzzMode::Off;
  ObjectRef target;
  // A reference to its own type lets an input tie probes into loops or point one at itself.
  Ref<FuzzProbe> partner;
  std::vector<int> numbers;
  std::vector<ObjectRef> stops;
  FuzzRecord record;
  std::vector<FuzzRecord> records;
  EventList onPoke;
  // These three methods take nothing, a number and a string, so event entries in an input have a
  // target for each form of argument.
  void Poke() { onPoke.invoke(); }
  void Add(float v) { amount += v; }
  void Name(std::string n) { label = std::move(n); }
  static void bind(TypeBuilder<FuzzProbe>& b) {
    b.field("flag", &FuzzProbe::flag, false)
        .field("count", &FuzzProbe::count, 0)
        .field("amount", &FuzzProbe::amount, 0.0f)
        .field("label", &FuzzProbe::label, std::string())
        .field("size", &FuzzProbe::size)
        .field("offset", &FuzzProbe::offset)
        .field("turn", &FuzzProbe::turn)
        .field("tint", &FuzzProbe::tint)
        .field("mode", &FuzzProbe::mode, FuzzMode::Off)
        .field("target", &FuzzProbe::target)
        .field("partner", &FuzzProbe::partner)
        .field("numbers", &FuzzProbe::numbers)
        .field("stops", &FuzzProbe::stops)
        .field("record", &FuzzProbe::record)
        .field("records", &FuzzProbe::records)
        .field("onPoke", &FuzzProbe::onPoke)
        .method("Poke", &FuzzProbe::Poke)
        .method("Add", &FuzzProbe::Add)
        .method("Name", &FuzzProbe::Name);
  }
};

// Its required fields, one single reference and one list, exercise the refusal of missing values
// that the probe's optional top-level fields never reach.
class FuzzNeedy : public Component {
  ZELK_COMPONENT(FuzzNeedy)
 public:
  ObjectRef must;
  std::vector<ObjectRef> all;
  static void bind(TypeBuilder<FuzzNeedy>& b) {
    b.field("must", &FuzzNeedy::must).required().field("all", &FuzzNeedy::all).required();
  }
};

// The setup runs once, on the first input, and every later input shares the engine. The engine is
// deliberately left undeleted, so no teardown runs at exit.
Engine& engine() {
  static Engine* e = [] {
    Log::setEcho(false);
    registerTypes<FuzzProbe, FuzzNeedy>();
    Files::setResourceDir(ZELK_FUZZ_RESOURCES);
    return new Engine;
  }();
  return *e;
}

}  // namespace
}  // namespace zelk

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  Engine& e = engine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (bool isTemplate : {false, true}) {
    // A fresh preparation for each pass keeps the result of reading the text as a scene out of its
    // reading as a template.
    PreparedScene p;
    p.beginFromText("fuzz.json", text, isTemplate);
    // Preparation advances in slices until it reports that it is finished; the call does all the
    // work, so the body is empty.
    while (!p.step(64)) {
    }
    if (p.ok()) {
      // The id is taken before anything is built, so the objects go into and are destroyed with
      // the same scene and do not pile up in the shared engine from one input to the next.
      const int id = e.currentSceneId();
      p.instantiate(e, id);
      e.destroyScene(id);
    }
  }
  return 0;
}
