#pragma once
// The one application-wide event dispatcher. It delivers touch and key events to the listeners
// of the nodes of the running scene, the node drawn on top first (a child drawn above its parent
// before the parent). A listener registered during an event does not hear that event; one whose
// node left the running scene meanwhile hears nothing more. Switched off, it drops every event.
// A listener that stops the propagation of a touch's began owns that touch: its moves and its end
// go to that listener alone (and to nobody once it is gone), so the rest of a tap that one layer
// took never reaches the layers below.
#include "engine/input/EventListener.h"

#include <unordered_map>
#include <vector>

namespace engine {

class EventDispatcher {
public:
    static EventDispatcher& instance();

    /// Registers a listener for a node (takes a reference). It hears only while the node is running.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    void removeAll();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    /// Delivers a touch event to the listeners of `root`'s tree.
    void dispatchTouchEvent(TouchEvent& event, Node* root);
    void dispatchKeyEvent(KeyEvent& event, Node* root);

    std::size_t listenerCount() const { return m_listeners.size(); }

private:
    struct Delivery {
        RefPtr<EventListener> listener;
        RefPtr<Node> node;
    };
    std::vector<Delivery> orderedListeners(EventListener::Kind kind, Node* root) const;

    std::vector<RefPtr<EventListener>> m_listeners;
    std::unordered_map<int, RefPtr<EventListener>> m_owners; ///< touch id -> the listener that took it
    std::uint64_t m_serial = 0;
    bool m_enabled = true;
};

} // namespace engine
