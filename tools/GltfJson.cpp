/*
 * Works on a glTF file's JSON text in two separate passes. ReadGltfJsonOutline streams it through
 * a SAX handler that builds no document, tracking just the depth and the latest member names.
 * JsonTinygltfReads parses the whole document, patches buffers and primitives and writes it out
 * again. The second pass does not check the depth itself, and nlohmann's dump recurses once per
 * level, so the limit kept by the first matters to it too.
 */
#include "tools/GltfJson.h"

#include <nlohmann/json.hpp>

#include "tools/ToolErrors.h"

namespace {
using TJson = nlohmann::json;

constexpr int MaxJsonDepth = 512;

// Follows the JSON's events, keeping the member names of the top object (depth 1) and of the object
// or array inside it (depth 2).
class TOutliner : public nlohmann::json_sax<TJson> {
public:
    TGltfJsonOutline Outline;
    bool TooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& Value) override
    {
        // Strings count only directly inside a member of the top object. In
        // {"asset":{"version":"2.0","extras":{"version":"x"}}} the first version is met at depth 2
        // and kept, the second at depth 3 and passed over.
        if (FDepth != 2) return true;
        if (FInArray && FTopKey == "extensionsUsed") Outline.ExtensionsUsed.push_back(Value);
        if (FInArray && FTopKey == "extensionsRequired") Outline.ExtensionsRequired.push_back(Value);
        if (!FInArray && FTopKey == "asset" && FKey == "version") Outline.Version = Value;
        return true;
    }
    bool key(string_t& Name) override
    {
        if (FDepth == 1) FTopKey = Name;
        if (FDepth == 2) FKey = Name;
        return true;
    }
    bool start_object(std::size_t) override { return Enter(false); }
    bool start_array(std::size_t) override { return Enter(true); }
    bool end_object() override { return Leave(); }
    bool end_array() override { return Leave(); }
    // Returning false ends the parse without an exception, so what Outline gathered before the
    // error is still returned.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Enter(bool Array)
    {
        // Depth 512 is accepted and the 513th level stops the parse. TooDeep tells this stop from
        // a syntax error, which ends the parse the same way.
        if (++FDepth > MaxJsonDepth) {
            TooDeep = true;
            return false;
        }
        if (FDepth == 2) {
            FInArray = Array;
            FKey.clear();
        }
        return true;
    }
    bool Leave()
    {
        --FDepth;
        return true;
    }

    int FDepth = 0;
    bool FInArray = false;
    std::string FTopKey, FKey;
};
}  // namespace

TGltfJsonOutline ReadGltfJsonOutline(const std::string& Name, std::string_view Json)
{
    TOutliner outliner;
    TJson::sax_parse(Json.begin(), Json.end(), &outliner);
    if (outliner.TooDeep)
        throw EModelRefused("The glTF file's JSON is nested more than " + std::to_string(MaxJsonDepth) + " deep", Name);
    return std::move(outliner.Outline);
}

std::string JsonTinygltfReads(std::string_view Json)
{
    TJson json = TJson::parse(Json.begin(), Json.end(), nullptr, false);
    if (json.is_discarded()) return std::string(Json);
    // The member Name of Object, when Object is an object that has it.
    const auto member = [](TJson* Object, const char* Name) -> TJson* {
        // Null in gives null out, so lookups can be nested and a missing or mistyped step makes
        // the whole chain null.
        if (!Object || !Object->is_object()) return nullptr;
        const auto found = Object->find(Name);
        return found == Object->end() ? nullptr : &*found;
    };
    if (TJson* buffers = member(&json, "buffers"); buffers && buffers->is_array())
        for (TJson& buffer : *buffers) {
            const TJson* fallback = member(member(member(&buffer, "extensions"), "EXT_meshopt_compression"), "fallback");
            // Only the JSON boolean true marks a fallback, and a buffer that has a uri keeps it.
            if (!fallback || *fallback != true || member(&buffer, "uri")) continue;
            buffer["byteLength"] = 1;
            buffer["uri"] = "data:application/octet-stream;base64,AA==";
        }
    if (TJson* meshes = member(&json, "meshes"); meshes && meshes->is_array())
        for (TJson& mesh : *meshes)
            if (TJson* primitives = member(&mesh, "primitives"); primitives && primitives->is_array())
                for (TJson& primitive : *primitives)
                    if (member(member(&primitive, "extensions"), "KHR_draco_mesh_compression")) primitive.erase("indices");
    return json.dump(-1, ' ', false, TJson::error_handler_t::replace);
}
