/*
 * Defines the asset, nested record and component that test content is read into, with the table
 * that ties each authored name to a member. RegisterTestTypes must run before a scene that names
 * these components is loaded. Door copies some of its fields inside Awake and OnEnable, so a test
 * can tell later what was already set at that moment.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AuthoredEvent.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "tests/support/CallRecorder.h"

namespace engine {

// The asset, record and component the scene and blueprint files under data/ use.
struct Tuning : Asset {
    // Tests rely on these defaults: a wrongly typed speed must leave 1.0 behind.
    float speed = 1.0f;
    std::string label = "default";
    static void Fields(RecordFields<Tuning>& f) {
        f.Add("speed", &Tuning::speed).Add("label", &Tuning::label);
    }
};

struct DoorSettings {
    float speed = 1.0f;
    int steps = 3;
    static void Fields(RecordFields<DoorSettings>& f) {
        f.Add("speed", &DoorSettings::speed).Add("steps", &DoorSettings::steps);
    }
};

class Door : public Behaviour {
public:
    float angle = 0.0f;  // degrees
    std::string templateId;
    Door* partner = nullptr;
    Transform* hinge = nullptr;
    GameObject* panel = nullptr;
    std::shared_ptr<Tuning> tuning;
    DoorSettings settings;
    AuthoredEvent<> onOpen;
    AuthoredEvent<int> onCount;

    int total = 0;
    // Starts at -1 while angle starts at 0, which separates "Awake never ran" from "Awake ran
    // before the fields were filled".
    float angleAtAwake = -1.0f;
    const Door* partnerAtAwake = nullptr;
    const GameObject* panelAtAwake = nullptr;
    float angleAtEnable = -1.0f;

    void Awake() override {
        angleAtAwake = angle;
        partnerAtAwake = partner;
        panelAtAwake = panel;
    }
    void OnEnable() override { angleAtEnable = angle; }
    void Add(int amount) { total += amount; }

    static void Fields(FieldTable<Door>& t) {
        t.Add("angle", &Door::angle);
        t.Add("templateId", &Door::templateId).Guid();
        t.Add("partner", &Door::partner);
        t.Add("hinge", &Door::hinge);
        t.Add("panel", &Door::panel);
        t.Add("tuning", &Door::tuning);
        t.Add("settings", &Door::settings);
        t.Add("onOpen", &Door::onOpen);
        t.Add("onCount", &Door::onCount);
        // Registers a method by name beside the fields; its int parameter matches the argument of
        // onCount.
        t.Method("Add", &Door::Add);
    }
};

// Inline because several test sources include this header.
inline void RegisterTestTypes() {
    ComponentRegistry::Get().Register<Door>("Door");
    ComponentRegistry::Get().Register<test::CallRecorder>("CallRecorder");
    Resources::Register<Tuning>();
}

}  // namespace engine
