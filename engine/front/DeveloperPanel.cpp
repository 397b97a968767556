/*
 * Draws an ImGui window straight from live engine state each frame and writes edits back at once,
 * keeping no copy of the game's data. A static initialiser puts the one panel instance into the
 * front end's key and ImGui hook lists; the key hook flips the open flag and the next draw acts on
 * it. Drawing goes from the options to the scene tree, where a click sets the selection, and then
 * to the inspector for that selection. Component fields make a round trip: reflection writes a
 * member into a Value, a widget edits the copy, and reflection reads it back into the member.
 */
#include "engine/front/DeveloperPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/front/FrontEndHooks.h"

namespace engine::front {

namespace {

// The initialiser exists for its side effect, so the flag itself is never read. The hook lists are
// function-local statics built on first use, which lets this run in whatever order the files'
// statics are initialised.
[[maybe_unused]] const bool registered = [] {
    FrontEndHooks::OnImGui().push_back(
        [](Runtime& runtime, Vector2) { DeveloperPanel::Instance().Draw(runtime); });
    FrontEndHooks::OnKeyDown().push_back([](Runtime& runtime, Key key) {
        return DeveloperPanel::Instance().HandleKey(runtime, key);
    });
    return true;
}();

// A short read-only rendering of a value the panel cannot edit.
std::string Describe(const Value& v) {
    // Arrays and objects recurse, so nested values come out on one line: an array of the int 1 and
    // the string a reads [1, "a"]. Numbers go through std::to_string and show six decimals, 0.5 as
    // 0.500000.
    switch (v.GetKind()) {
        case Value::Kind::Null:
            return "none";
        case Value::Kind::Bool:
            return v.AsBool() ? "true" : "false";
        case Value::Kind::Int:
            return std::to_string(v.AsInt());
        case Value::Kind::Number:
            return std::to_string(v.AsNumber());
        case Value::Kind::String:
            return "\"" + v.AsString() + "\"";
        case Value::Kind::Array: {
            std::string s = "[";
            for (size_t i = 0; i < v.Size(); ++i) s += (i ? ", " : "") + Describe(v.AsArray()[i]);
            return s + "]";
        }
        case Value::Kind::Object: {
            std::string s = "{";
            bool isFirst = true;
            for (const auto& [name, member] : v.AsObject()) {
                s += (isFirst ? "" : ", ") + name + ": " + Describe(member);
                isFirst = false;
            }
            return s + "}";
        }
    }
    return "?";
}

// Two to four numbers is what ImGui's multi-component drag widgets can take, and what fits the
// four floats in EditValue.
bool IsSmallNumberArray(const Value& v) {
    if (!v.IsArray() || v.Size() < 2 || v.Size() > 4) return false;
    for (const Value& e : v.AsArray())
        if (!e.IsNumber()) return false;
    return true;
}

// Shows one field; returns true with the new value when it was edited.
bool EditValue(const std::string& label, const std::string& typeName, const Value& current,
               Value& edited) {
    // The widgets work on a local copy. The edited value is assigned only when a widget reports a
    // change, so on false the caller must not use it.
    switch (current.GetKind()) {
        case Value::Kind::Bool: {
            bool b = current.AsBool();
            if (ImGui::Checkbox(label.c_str(), &b)) return edited = Value(b), true;
            return false;
        }
        case Value::Kind::Int: {
            int i = static_cast<int>(current.AsInt());
            if (ImGui::DragInt(label.c_str(), &i)) return edited = Value(i), true;
            return false;
        }
        case Value::Kind::Number: {
            float f = static_cast<float>(current.AsNumber());
            if (ImGui::DragFloat(label.c_str(), &f, 0.01f)) return edited = Value(f), true;
            return false;
        }
        case Value::Kind::String: {
            char buffer[512];
            snprintf(buffer, sizeof buffer, "%s", current.AsString().c_str());
            // The buffer is refilled from the field each frame, while ImGui keeps the text being
            // typed itself. The field changes on Enter, not with each letter.
            if (ImGui::InputText(label.c_str(), buffer, sizeof buffer,
                                 ImGuiInputTextFlags_EnterReturnsTrue))
                return edited = Value(std::string(buffer)), true;
            return false;
        }
        default:
            break;
    }
    // The type name must start with "vector" as well, so other arrays of two to four numbers stay
    // read-only text.
    if (IsSmallNumberArray(current) && typeName.rfind("vector", 0) == 0) {
        float f[4] = {0, 0, 0, 0};
        const size_t n = current.Size();
        for (size_t i = 0; i < n; ++i) f[i] = static_cast<float>(current.AsArray()[i].AsNumber());
        // Leaving out the first letter matches both Color and color. Four numbers labelled
        // tintColor get a colour picker, four labelled bounds get plain drags.
        const bool isColor = n == 4 && (label.find("olor") != std::string::npos);
        bool isChanged = false;
        if (isColor)
            isChanged = ImGui::ColorEdit4(label.c_str(), f);
        else if (n == 2)
            isChanged = ImGui::DragFloat2(label.c_str(), f, 0.5f);
        else if (n == 3)
            isChanged = ImGui::DragFloat3(label.c_str(), f, 0.5f);
        else
            isChanged = ImGui::DragFloat4(label.c_str(), f, 0.5f);
        if (!isChanged) return false;
        Value array = Value::MakeArray();
        for (size_t i = 0; i < n; ++i) array.Push(Value(f[i]));
        edited = array;
        return true;
    }
    ImGui::TextWrapped("%s: %s", label.c_str(), Describe(current).c_str());
    return false;
}

}  // namespace

DeveloperPanel& DeveloperPanel::Instance() {
    static DeveloperPanel panel;
    return panel;
}

// Where the panel is not allowed F1 is not taken and goes on to the game. SetOptedIn(true) is
// called on closing as well as on opening.
bool DeveloperPanel::HandleKey(Runtime& runtime, Key key) {
    if (key != Key::F1) return false;
    DebugOptionsRegistry& registry = runtime.Local<DebugOptionsRegistry>();
    if (!registry.IsPanelAllowed()) return false;
    _isOpen = !_isOpen;
    registry.SetOptedIn(true);
    return true;
}

void DeveloperPanel::Draw(Runtime& runtime) {
    const DebugOptionsRegistry& registry = runtime.Local<DebugOptionsRegistry>();
    // Permission is asked again on each draw, so SetOpen(true) alone cannot bring the window up.
    if (!_isOpen || !registry.IsPanelAllowed()) return;
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(400, 600), ImGuiCond_FirstUseEver);
    // Begin returns false for a collapsed window, yet ImGui still requires the matching End. The
    // window's close button clears _isOpen, which takes effect on the next draw.
    if (!ImGui::Begin("Developer (F1)", &_isOpen)) {
        ImGui::End();
        return;
    }
    const TimeState& time = runtime.GetTime();
    // ImGui's frame rate is a running average: 60 gives 16.67 ms. The lower limit of 1 prevents a
    // division by zero while no rate is known.
    ImGui::Text("Frame %.2f ms (%.0f fps), game dt %.4f s",
                1000.0f / std::max(1.0f, ImGui::GetIO().Framerate), ImGui::GetIO().Framerate,
                time.deltaTime);
    // An action run from here may reload the scene. The scene list is fetched only afterwards, so
    // the tree below walks what is loaded then.
    DrawOptions(registry);

    if (ImGui::CollapsingHeader("Hierarchy")) {
        ImGui::BeginChild("tree", ImVec2(0, 220), true);
        for (Scene* scene : runtime.LoadedScenes()) {
            // The address serves as ID, so two scenes with the same name keep separate tree nodes.
            ImGui::PushID(scene);
            if (ImGui::TreeNodeEx(scene->Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                for (size_t i = 0; i < scene->RootCount(); ++i)
                    if (GameObject* root = scene->GetRoot(i); root && root->IsAlive())
                        DrawTree(*root);
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
        ImGui::EndChild();
    }
    if (GameObject* selected = _selected.Get()) DrawInspector(*selected);
    ImGui::End();
}

// Every category as a collapsing header, its options in the order listed.
// Values go through the options' setters, which keep them sound.
void DeveloperPanel::DrawOptions(const DebugOptionsRegistry& registry) {
    using Kind = DebugOptionsRegistry::Kind;
    const std::vector<std::string> categories = registry.Categories();
    for (size_t c = 0; c < categories.size(); ++c) {
        const std::string& category = categories[c];
        if (!ImGui::CollapsingHeader(category.c_str(), c == 0 ? ImGuiTreeNodeFlags_DefaultOpen : 0))
            continue;
        // Options of the same name in different categories would otherwise share an ImGui ID. The
        // push comes after the continue for a closed header, which keeps pushes and pops paired.
        ImGui::PushID(category.c_str());
        // Copied: an action may reload the scene or list more options.
        const std::vector<DebugOptionsRegistry::Option> options = registry.Options();
        for (const DebugOptionsRegistry::Option& option : options) {
            if (option.category != category) continue;
            const char* label = option.name.c_str();
            switch (option.kind) {
                case Kind::Float: {
                    float value = option.getFloat();
                    if (ImGui::SliderFloat(label, &value, option.minimum, option.maximum))
                        option.setFloat(value);
                    break;
                }
                case Kind::Int: {
                    int value = option.getInt();
                    // Typed digits reach the setter on Enter, so typing 120 does not first apply 1
                    // and then 12.
                    if (ImGui::InputInt(label, &value, 1, 100,
                                        ImGuiInputTextFlags_EnterReturnsTrue))
                        option.setInt(value);
                    break;
                }
                case Kind::Choice: {
                    const std::vector<std::string> labels = option.labels();
                    const int chosen = option.getInt();
                    // An index outside the list, such as -1 or 3 with three labels, shows "none"
                    // instead of reading past the labels.
                    const bool isInRange = chosen >= 0 && chosen < static_cast<int>(labels.size());
                    if (ImGui::BeginCombo(label, isInRange
                                                     ? labels[static_cast<size_t>(chosen)].c_str()
                                                     : "none")) {
                        for (size_t i = 0; i < labels.size(); ++i)
                            if (ImGui::Selectable(labels[i].c_str(), static_cast<int>(i) == chosen))
                                option.setInt(static_cast<int>(i));
                        ImGui::EndCombo();
                    }
                    break;
                }
                case Kind::Action:
                    DrawAction(option);
                    break;
            }
        }
        ImGui::PopID();
    }
}

// A button; one that cannot be undone asks in a small pop-up first.
void DeveloperPanel::DrawAction(const DebugOptionsRegistry::Option& option) {
    const char* label = option.name.c_str();
    if (!option.isAskedFirst) {
        if (ImGui::Button(label, ImVec2(-FLT_MIN, 0))) option.run();
        return;
    }
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.6f, 0.2f, 0.2f, 1));
    // OpenPopup and BeginPopup have to use the same label at the same level of the ID stack, or
    // the pop-up never appears. On frames when it is closed BeginPopup returns false, and EndPopup
    // must then not be called.
    if (ImGui::Button(label, ImVec2(-FLT_MIN, 0))) ImGui::OpenPopup(label);
    ImGui::PopStyleColor();
    if (!ImGui::BeginPopup(label)) return;
    ImGui::Text("%s cannot be undone.", label);
    if (ImGui::Button("Do it")) {
        ImGui::CloseCurrentPopup();
        option.run();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// Draws one object and recurses into its living children. Whatever path is taken, an opened node
// has to reach the TreePop at the end.
void DeveloperPanel::DrawTree(GameObject& object) {
    Transform& t = object.GetTransform();
    // Opening on the arrow alone leaves a click on the rest of the row free to select the object.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (t.ChildCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (_selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Inactive objects are greyed. The same test guards the push and the pop, so the style stack
    // stays balanced.
    if (!object.IsActiveInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The object's address is the ID and the name is only shown, so siblings with equal names stay
    // apart.
    const bool isOpen = ImGui::TreeNodeEx(&object, flags, "%s", object.Name().c_str());
    if (!object.IsActiveInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked()) _selected = &object;
    if (!isOpen) return;
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->GetGameObject();
        if (child.IsAlive()) DrawTree(child);
    }
    ImGui::TreePop();
}

void DeveloperPanel::DrawInspector(GameObject& object) {
    if (!ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) return;
    bool isActive = object.IsActiveSelf();
    if (ImGui::Checkbox("##active", &isActive)) object.SetActive(isActive);
    ImGui::SameLine();
    ImGui::Text("%s  (layer %d, tag %s)", object.Name().c_str(), object.Layer(),
                object.Tag().c_str());

    Transform& t = object.GetTransform();
    Vector3 p = t.LocalPosition(), e = t.LocalEulerAngles(), s = t.LocalScale();
    // Each widget edits three consecutive floats starting at x. The setter runs only on a change,
    // so merely showing an object does not write its transform, nor send its rotation through
    // Euler angles and back.
    if (ImGui::DragFloat3("Position", &p.x, 0.05f)) t.SetLocalPosition(p);
    if (ImGui::DragFloat3("Rotation", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
    if (ImGui::DragFloat3("Scale", &s.x, 0.01f)) t.SetLocalScale(s);

    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c && c->IsAlive()) DrawComponent(*c, static_cast<int>(i));
    }
}

// A component without type info still gets a title, from typeid, and its enabled box if it is a
// Behaviour, but no fields. The index as ID keeps two components of one type apart.
void DeveloperPanel::DrawComponent(Component& component, int index) {
    const TypeInfo* info = component.GetTypeInfo();
    const std::string title =
        info ? info->name : std::string("(unregistered) ") + typeid(component).name();
    ImGui::PushID(index);
    if (ImGui::TreeNodeEx(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (auto* b = dynamic_cast<Behaviour*>(&component)) {
            bool isEnabled = b->IsEnabled();
            if (ImGui::Checkbox("enabled", &isEnabled)) b->SetEnabled(isEnabled);
        }
        if (info) {
            WriteContext write;
            // References are written as text for display, such as "-> Player" for an object of
            // that name.
            write.writeReference = [](const Object* o) -> Value {
                if (auto* go = dynamic_cast<const GameObject*>(o)) return Value("-> " + go->Name());
                if (auto* c = dynamic_cast<const Component*>(o)) return Value("-> " + c->Name());
                return Value("-> object");
            };
            for (const FieldInfo& field : info->fields) {
                // The accessor gets the component as an Object pointer and returns the member's
                // address, which is used both for writing the value out and for reading an edit
                // back in.
                void* member = field.access(static_cast<Object*>(&component));
                const Value current = field.ops->write(member, write);
                Value edited;
                // References and assets are shown, not edited: their text is not a content id.
                const std::string typeName = field.ops->typeName();
                const bool isReference =
                    typeName.rfind("reference", 0) == 0 || typeName.rfind("asset", 0) == 0;
                if (isReference) {
                    ImGui::Text("%s: %s", field.name.c_str(), Describe(current).c_str());
                } else if (EditValue(field.name, typeName, current, edited)) {
                    ReadContext read("developer panel: " + title + "." + field.name);
                    field.ops->read(member, edited, read);
                }
            }
        }
        ImGui::TreePop();
    }
    ImGui::PopID();
}

}  // namespace engine::front
