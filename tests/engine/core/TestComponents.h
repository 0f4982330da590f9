/*
 * Components shared by the engine tests: a Recorder writes the hooks it receives into a Journal,
 * in call order, and can run a test's callback from inside some of them, while Host and Marker add
 * no behaviour of their own.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::test {

// Every hook appends "<label>.<Hook>" so that tests can compare whole orders.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& label, const char* hook) { lines.push_back(label + "." + hook); }
};

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    std::function<void()> onEnable;

protected:
    void Awake() override {
        // The line is written before the callback runs, so whatever the callback causes appears
        // after it in the journal.
        _journal.Add(_label, "Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override {
        _journal.Add(_label, "OnEnable");
        if (onEnable) onEnable();
    }
    void Start() override { _journal.Add(_label, "Start"); }
    void Update() override {
        _journal.Add(_label, "Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { _journal.Add(_label, "LateUpdate"); }
    void OnDisable() override { _journal.Add(_label, "OnDisable"); }
    void OnDestroy() override { _journal.Add(_label, "OnDestroy"); }

private:
    // Held by reference and still written to in OnDisable and OnDestroy, so the journal must
    // outlive the component.
    Journal& _journal;
    std::string _label;
};

// A bare component to host routines and to look up by type.
class Host : public Component {};
class Marker : public Component {
public:
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

}  // namespace engine::test
