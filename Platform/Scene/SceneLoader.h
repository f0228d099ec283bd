#pragma once

// Scene files (Assets/Scenes/NAME.json) and template files
// (Assets/Templates/NAME.json), read with nlohmann-json.
//
// A scene file holds its root objects in order:
//     { "objects": [ OBJECT, ... ] }
// A template file is one OBJECT, the root of the tree Instantiate copies.
//
// OBJECT:
//     {
//       "name": "Board",                  required
//       "tag": "Pipe",                    default "Untagged"
//       "active": true,                   default true
//       "id": "board",                    optional; references of the same file name it
//       "transform": {                    optional; local values
//         "position": [0, 0, 0],
//         "rotation": [0, 90, 0],         Euler angles in degrees
//         "scale": [1, 1, 1]
//       },
//       "components": [
//         { "type": "RectTransform", "fields": { ... } },   only first: a Transform kind
//                                                           in place of the plain one
//         { "type": "Stickman",           a registered component class
//           "id": "red",                  optional, shares the ids of the objects
//           "enabled": true,              default true
//           "fields": { "Speed": 2.5, "Target": "board" } }
//       ],
//       "children": [ OBJECT, ... ]
//     }
//
// An OBJECT that names a template is an instance: a copy of the template's
// tree (Assets/Templates/Stickman.json, itself read as above, instances
// included), with what the entry says over it:
//     {
//       "template": "Stickman",           required
//       "name": "Red 1",                  default the template's name
//       "tag", "active", "id":            as above, in place of the template's
//       "transform": {"position": [1, 0, 2]},   the values given, the others kept
//       "components": [                   fields of the template's components:
//         { "type": "Stickman",           the first of the object's components of the type
//           "id": "red1", "enabled": false, "fields": { "StickmanColor": "Red" } }
//       ],
//       "children": [                     changes to the template's children, each
//         { "name": "Body", ...the same keys but "template"... },  named by its name
//         { "template": "Hat", ... }      an instance added as a further child,
//                                         named as no child of the template
//       ]
//     }
// The template's own references point into each instance's own tree; the
// scene's ids reach into instances and out of them. An instance cannot add
// components, nor children other than instances, and a template that holds
// an instance of itself fails.
//
// Field values by kind are listed in FieldKinds.h; fields a file does not
// name keep their code defaults. Any fault (malformed JSON, objects and arrays
// nested deeper than JsonDocument::MaxDepth, an unknown key,
// component type or field, a value of the wrong kind, an unknown enumeration
// name, a dangling id, a missing template or resource, an override of a
// component or child the template lacks) is a FormatError
// "FILE: object 'Root/Child', component 'Type', field 'Field': what is wrong"
// and nothing of the file is created.

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

class SceneLoader {
public:
    // The trees of Assets/Scenes/NAME.json, detached (in no scene, nothing
    // run) and the caller's. ArgumentError naming the name and the folder
    // when there is no such file.
    static std::vector<std::unique_ptr<SceneObject>> ReadScene(const std::string& name);
    // A copy of Assets/Templates/NAME.json under `parent` (else in the active
    // scene); OnCreate of its components runs at once.
    static SceneObject& InstantiateTemplate(const std::string& name, SceneObject* parent);
    static bool TemplateExists(const std::string& name);
    // Parsed files are kept until the assets folder changes or this is called.
    static void ClearCache();
};

} // namespace Platform
