/*
 * Turns resource names into files under one shared root and reads them as text, either at once or
 * through a request that reads when polled on a later frame. Both routes pass through Resolve, so
 * they accept the same names. Templates never touch the disk: they live in a map that registration
 * fills.
 */
#include "engine/io/Resources.h"

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/io/File.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& RootDir() {
    static std::string root = "assets/Resources";
    return root;
}
std::map<std::string, Template<SceneObject>, std::less<>>& Templates() {
    static std::map<std::string, Template<SceneObject>, std::less<>> templates;
    return templates;
}
constexpr const char* kTextExtensions[] = {".json", ".txt", ".bytes", ""};
} // namespace

void Resources::SetRoot(std::string root) { RootDir() = std::move(root); }
const std::string& Resources::Root() { return RootDir(); }

bool Resources::Resolve(std::string_view name, std::string& path, std::string* error) {
    // Names are resource names, never paths out of the root.
    fs::path rel(name);
    if (name.empty() || rel.is_absolute()) {
        if (error) *error = "bad resource name '" + std::string(name) + "'";
        return false;
    }
    // Whole path parts are compared, so "a..b" passes while "a/../b" is refused even though it
    // stays under the root.
    for (const auto& part : rel)
        if (part == "..") {
            if (error) *error = "bad resource name '" + std::string(name) + "'";
            return false;
        }
    // The first match wins: .json beats .txt. The empty suffix comes last, so "a.csv" is found
    // under its own name after a.csv.json, a.csv.txt and a.csv.bytes.
    for (const char* ext : kTextExtensions) {
        fs::path candidate = fs::path(RootDir()) / (std::string(name) + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            path = candidate.string();
            return true;
        }
    }
    if (error) *error = "resource '" + std::string(name) + "' not found under '" + RootDir() + "'";
    return false;
}

bool Resources::LoadText(std::string_view name, std::string& out, std::string* error) {
    std::string path;
    if (!Resolve(name, path, error)) return false;
    return File::ReadAllText(path, out, error);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view name) {
    auto request = std::make_shared<ResourceRequest>();
    request->m_Name = std::string(name);
    request->m_RequestFrame = Time::frameCount();
    return request;
}

bool ResourceRequest::isDone() {
    if (m_Done) return true;
    if (Time::frameCount() <= m_RequestFrame) return false;
    // Set before the read, so a failed load also counts as done and is not retried.
    m_Done = true;
    if (Resources::Resolve(m_Name, m_Path, &m_Error)) m_Found = File::ReadAllText(m_Path, m_Text, &m_Error);
    return true;
}

void Resources::RegisterTemplate(std::string name, Template<SceneObject> tmpl) {
    Templates()[std::move(name)] = std::move(tmpl);
}

const Template<SceneObject>* Resources::LoadTemplate(std::string_view name) {
    auto it = Templates().find(name);
    // Map nodes don't move, so the pointer survives later registrations but not ClearTemplates.
    return it == Templates().end() ? nullptr : &it->second;
}

void Resources::ClearTemplates() { Templates().clear(); }

} // namespace engine
