#pragma once
// Listeners that a node registers with the event dispatcher (scene-graph priority: the node drawn on
// top hears first). All-at-once touch listeners get every touch of an event at once and never
// swallow it: every listener hears every event unless one calls stopPropagation().
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard };
    Kind kind() const { return m_kind; }
    /// The node whose place in the drawing order decides when it hears; null once unregistered.
    Node* node() const { return m_node; }
    bool isRegistered() const { return m_node != nullptr; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;
    Kind m_kind;
    Node* m_node = nullptr;
    std::uint64_t m_serial = 0;
};

class TouchListener : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&, TouchEvent&)>;
    static TouchListener* create();
    Callback onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;

private:
    TouchListener() : EventListener(Kind::Touch) {}
};

class KeyboardListener : public EventListener {
public:
    using Callback = std::function<void(int keyCode, KeyEvent&)>;
    static KeyboardListener* create();
    Callback onKeyPressed, onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

} // namespace engine
