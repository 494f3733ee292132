#pragma once
// Text resources under one root directory, found by name without extension
// ("DataTable/StageDataTable" -> <root>/DataTable/StageDataTable.json), and object
// templates registered by name. Asynchronous loads complete on a later frame.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class ResourceRequest {
public:
    // Completes the load the first time it is asked on a frame after the request.
    bool isDone();
    // Valid once done: whether a text resource was found and read.
    bool found() const { return m_Found; }
    const std::string& text() const { return m_Text; }
    const std::string& error() const { return m_Error; }
    const std::string& path() const { return m_Path; }

private:
    friend class Resources;
    std::string m_Name;
    std::string m_Path;
    long long m_RequestFrame = 0;
    bool m_Done = false;
    bool m_Found = false;
    std::string m_Text;
    std::string m_Error;
};

class Resources {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();

    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view name);
    // Synchronous load; false (with `error`) when the resource is missing or unreadable.
    static bool LoadText(std::string_view name, std::string& out, std::string* error = nullptr);

    static void RegisterTemplate(std::string name, Template<SceneObject> tmpl);
    static const Template<SceneObject>* LoadTemplate(std::string_view name);
    static void ClearTemplates();

    // Maps a resource name to its file under the root.
    static bool Resolve(std::string_view name, std::string& path, std::string* error);
};

} // namespace engine
