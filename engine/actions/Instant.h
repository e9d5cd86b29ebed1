#pragma once
// Actions that happen at one instant: show, hide, place, call a function.
#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

#include <functional>

namespace engine {

class Show : public InstantAction {
public:
    static Show* create();
    const char* className() const override { return "Show"; }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    const char* className() const override { return "Hide"; }

protected:
    void execute() override;
};

/// Puts the target at a point at once (a move over 0 s).
class Place : public InstantAction {
public:
    static Place* create(Vec2 position);
    const char* className() const override { return "Place"; }

protected:
    void execute() override;

private:
    Vec2 m_position;
};

/// Calls a function once when reached.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);
    const char* className() const override { return "CallFunc"; }

protected:
    void execute() override;

private:
    std::function<void()> m_fn;
};

} // namespace engine
