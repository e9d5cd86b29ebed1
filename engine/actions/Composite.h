#pragma once
// Actions made of actions: sequence, spawn, repeat n times, repeat for ever.
#include "engine/actions/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

/// An action made of a list of actions (null entries are left out).
class ActionList : public Action {
public:
    std::string describe() const override;
    void detach() override;

protected:
    void adopt(const std::vector<Action*>& actions);
    std::vector<RefPtr<Action>> m_actions;
};

/// Runs its actions one after another; instant actions that follow each other run in the same frame.
class Sequence : public ActionList {
public:
    static Sequence* create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }
    static Sequence* create(const std::vector<Action*>& actions);
    const char* className() const override { return "Sequence"; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double duration() const override;

private:
    std::size_t m_index = 0;
};

/// Runs its actions together; done when the longest is done.
class Spawn : public ActionList {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    const char* className() const override { return "Spawn"; }
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double duration() const override;
};

/// Runs an action `times` times in a row.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    const char* className() const override { return "Repeat"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void detach() override;
    double duration() const override;
    unsigned completed() const { return m_count; }

private:
    RefPtr<Action> m_inner;
    unsigned m_times = 1;
    unsigned m_count = 0;
};

/// Runs an action again and again, until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    const char* className() const override { return "RepeatForever"; }
    std::string describe() const override;
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void detach() override;
    double duration() const override { return -1; }

private:
    RefPtr<Action> m_inner;
};

} // namespace engine
