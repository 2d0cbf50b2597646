#pragma once
// Internal to the scene-file loader. YamlReader turns YAML values into checked C++ values;
// SceneReader reads a parsed scene file into a scene that is loading. Errors are collected
// rather than thrown out, so one pass reports them all.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/scenefile/scene_file.h"
#include "platform/scenefile/yaml_document.h"

namespace engine::scenefile {

// A value with the place to blame for it. An empty value (`key:` with nothing after it) is
// blamed on its key, which is where a reader looks for it.
struct Val {
  yaml::Node node;
  yaml::Mark mark;
};

struct Entry {
  std::string key;
  yaml::Mark keyMark;
  Val value;
};

// How many objects one scene may create while it loads, instances of templates included: a
// few lines placing a large template many times cannot exhaust the memory.
inline constexpr size_t kMaxObjectsPerScene = 100'000;

// The file's text; throws SceneError (at 1:1) when it cannot be read or passes the size limit.
std::string readFile(const std::filesystem::path& file);
// A file's one document: `root` is valid while `tree` lives.
struct ParsedFile {
  yaml::Document tree;
  yaml::Node root;
};
// Nullopt (with an error recorded) when the text is not YAML, passes a limit, or holds no
// document or more than one.
std::optional<ParsedFile> parseDocument(std::string_view text, const std::string& fileName,
                                        std::vector<SceneError>& errors);

inline uint64_t handleKey(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// The entry with this key, or null.
const Entry* findEntry(const std::vector<Entry>& entries, std::string_view key);
// `base/key`, or `key` at the top.
std::string join(const std::string& base, std::string_view key);
// How a value reads in a message: 'fast', the text '1.5', a list of 2, a map, nothing.
std::string describe(const yaml::Node& n);

class YamlReader {
 public:
  explicit YamlReader(std::string file) : file_(std::move(file)) {}

  // Every error found, in file order, each once. Errors of several files come file by file,
  // in the order given by `fileOrder_`; a file not listed there comes last.
  std::vector<SceneError> errors() const;

  [[noreturn]] void fail(const yaml::Mark& at, const std::string& path, const std::string& message) const;
  void record(const yaml::Mark& at, const std::string& path, const std::string& message);
  // Runs `step`; an error it throws is recorded and reading goes on with the next step.
  template <class F>
  bool attempt(F&& step) {
    try {
      step();
      return true;
    } catch (SceneError& e) {
      errors_.push_back(std::move(e));
      return false;
    }
  }

  // The entries of a map in file order; a key given twice is an error (the first one counts).
  std::vector<Entry> entriesOf(const Val& map, const std::string& path, std::string_view what);
  void expectList(const Val& v, const std::string& path, std::string_view what) const;
  static Val element(const Val& list, size_t i);
  bool readBool(const Val& v, const std::string& path) const;
  // Numbers are finite, fit their C++ type and lie in `range`.
  int readInt(const Val& v, const std::string& path, const NumberRange& range = {}) const;
  double readNumber(const Val& v, const std::string& path) const;
  float readFloat(const Val& v, const std::string& path, const NumberRange& range = {}) const;
  std::string readText(const Val& v, const std::string& path) const;
  // A non-empty text without '/', which separates names in paths.
  std::string readName(const Val& v, const std::string& path) const;
  // Asset names are looked up whole, never as paths, so any non-empty text will do.
  std::string readAssetName(const Val& v, const std::string& path) const;
  Vec2 readVec2(const Val& v, const std::string& path, const NumberRange& range = {}) const;
  Vec3 readVec3(const Val& v, const std::string& path, const NumberRange& range = {}) const;
  Color readColor(const Val& v, const std::string& path, const NumberRange& range = {}) const;

 protected:
  std::string file_;  // the file being read, named in errors
  std::vector<SceneError> errors_;
  std::vector<std::string> fileOrder_;

 private:
  void readNumbers(const Val& v, const std::string& path, float* out, size_t least, size_t most,
                   std::string_view what, const NumberRange& range) const;
  void checkRange(const Val& v, const std::string& path, double value, const NumberRange& range) const;
};

class SceneReader : public YamlReader {
 public:
  SceneReader(Scene& scene, std::string file) : YamlReader(std::move(file)), scene_(scene) {}

  // Builds the document into the scene, which must be loading.
  void read(const yaml::Node& document);
  // One field of a component, its references resolved at once against the scene as it is.
  void readField(Component& c, const FieldInfo& f, const Val& v);

 private:
  // From a field down to a value inside it: a list element, or a field of a record.
  struct Step {
    size_t index = 0;
    const RecordField* field = nullptr;
    friend bool operator==(const Step&, const Step&) = default;
  };
  // A reference or binding, written once the whole tree is built so that it may point ahead.
  struct Pending {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    std::vector<Step> steps;
    Val value;
    std::string path;
    std::string file;  // the file that holds `value`
    // An instance's copy of a template's reference: take the template's resolved value at
    // the same place, mapping what lies inside the template to the instance.
    size_t replayOf = kNone;
    size_t cloneMap = kNone;
    bool cancelled = false;
  };
  static constexpr size_t kNone = static_cast<size_t>(-1);
  using CloneMap = std::map<uint64_t, HandleId>;  // template handle -> instance handle

  struct RefKeys {
    std::optional<Entry> object, templ, path, component, asset;
    std::optional<Entry> op, arg;  // bindings only
  };

  enum class Where { TemplateRoot, InTemplate, World };

  // ---- sections ----
  void readSettings(const Val& v);
  void readNavMeshSettings(const Val& v, const std::string& path, NavMeshSettings& out);
  void readAdUnitSettings(const Val& v, const std::string& path, AdUnitSettings& out);
  // Reads the assets of the file being read; they are linked and checked by finishAssets.
  void readAssets(const Val& v);
  // Once every file's assets exist: the links between them, then their kinds' rules.
  void finishAssets();
  void readTemplates(const Val& v);
  // `templateFiles:` of the file being read: each named file is read (once, depth first) for
  // its assets and templates.
  void readTemplateFiles(const Val& v);
  void readTemplateFile(const std::filesystem::path& file, const Val& namedAt, const std::string& path);
  void readObjects(const Val& v);
  // Where a template or an asset was first declared, for the error when its name comes again.
  struct Declared {
    std::string file;
    int line = 0;
  };
  // Records where `name` is declared in the file being read; a second declaration is an error
  // at `at` naming the first place.
  void declareOnce(std::map<std::string, Declared>& declared, std::string_view what, const std::string& name,
                   const Val& at, const std::string& path);

  // ---- assets ----
  // Reads one asset of `kind`: its name, then its fields like a record's.
  void readAsset(const AssetKindInfo& kind, const Val& v, const std::string& sectionPath);
  // Inside the assets section an asset names another directly; linked once all exist.
  void linkAsset(const FieldType& t, void* at, const Val& v, const std::string& path);
  struct DeclaredAsset {
    Asset* asset;
    const AssetKindInfo* kind;
    Val value;
    std::string path;
    std::string file;  // the file that declares it
  };
  struct AssetLink {
    std::string file;  // the file that names the linked asset
    std::function<void()> link;
  };
  class AssetFileCheck;

  // ---- objects ----
  // Counts `count` objects about to be created at `at` against kMaxObjectsPerScene.
  void willCreate(size_t count, const Val& at, const std::string& path);
  SceneObject* buildObject(const Val& v, SceneObject* parent, Where where, const std::string& slot);
  SceneObject* buildInstance(const std::vector<Entry>& entries, const Entry& instance, SceneObject* parent,
                             const std::string& slot);
  // tag, layer, active, position, rotation, scale; false when the key is none of them.
  bool readProperty(SceneObject& o, const Entry& e, const std::string& path);
  void buildComponent(SceneObject& o, const Val& v, const std::string& slot);
  void applyOverride(SceneObject& instance, const Val& v, const std::string& slot, size_t firstPending);
  void readChildren(SceneObject& o, const Entry& e, const std::string& path, Where where);

  // ---- fields ----
  void writeField(Component& c, const FieldInfo& f, const Val& v, const std::string& path);
  // `c` and `f` are null for a value inside an asset: its references are to other assets.
  void writeValue(Component* c, const FieldInfo* f, const FieldType& t, void* at, std::vector<Step>& steps,
                  const Val& v, const std::string& path);
  // An override writing at `steps` replaces the references its template's copy would get there.
  void cancelCopies(const Component& c, const FieldInfo& f, const std::vector<Step>& steps);

  // ---- references ----
  void resolve(const Pending& p);
  void replay(const Pending& p);
  RefKeys refKeys(const Val& v, const std::string& path, bool binding);
  // What a reference names. For a field, its type decides what fits; a ComponentRef without
  // `component:` takes the first component on the object that fits.
  Handled& target(const Val& v, const RefKeys& keys, const std::string& path, const FieldType* field,
                  bool needComponent);
  // Follows a path of names one level at a time, from `from`'s children or the scene's roots;
  // two siblings with the name asked for make the path ambiguous.
  SceneObject& follow(const SceneObject* from, const Val& v, const std::string& path, const std::string& in);
  Component& componentNamed(SceneObject& o, const Val& v, const std::string& path);
  Binding binding(const Val& v, const std::string& path);

  Scene& scene_;
  std::vector<Pending> pending_;
  size_t overrideFrom_ = kNone;  // while an override is read: the first pending entry of its instance
  std::vector<CloneMap> cloneMaps_;
  std::map<const SceneObject*, std::pair<size_t, size_t>> templatePending_;  // template root -> range
  std::map<std::string, Declared> assetsDeclared_;                           // asset name -> its first declaration
  std::map<std::string, Declared> templatesDeclared_;                        // template name -> its first declaration
  struct OpenFile {
    std::filesystem::path canonical;
    std::string name;  // as errors name it
  };
  std::vector<OpenFile> fileStack_;            // the files being read, the scene first: finds cycles
  std::set<std::filesystem::path> filesRead_;  // template files read already
  std::vector<AssetLink> assetLinks_;          // asset-to-asset references, once all exist
  std::vector<DeclaredAsset> assets_;          // in file order, for their kinds' rules
  size_t objectsCreated_ = 0;                  // held to kMaxObjectsPerScene
  std::deque<ParsedFile> templateFiles_;       // their values stay alive for the pending references
};

// Messages for a name the schema does not know, with the nearest known one when it is close.
// hintOr: " (did you mean 'X'?)", else `otherwise` (the names there are).
std::string hintOr(std::string_view word, const std::vector<std::string>& names, std::string_view otherwise);
std::string unknownType(std::string_view name);
std::string noField(const TypeInfo& type, std::string_view field);
// `names` adds keys the entry has besides the record's fields (an asset's name).
std::string noField(const RecordInfo& record, std::string_view field, std::vector<std::string> names = {});

// "template:Zombie/Body" for an object in a template, "UI/InGameUI" in the world.
std::string label(const SceneObject& o);
// "AudioClip", "Material", ...: an asset's kind as messages name it.
std::string assetKind(const Asset& a);

}  // namespace engine::scenefile
