#pragma once
// Messages posted to the user-interface thread by a component's own thread (the serial port's
// reader). Any thread may post; only the user-interface thread runs them, when the
// application's ProcessMessages or a modal loop drains the queue, so a posted handler runs
// where every other event runs.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class TComponent;

namespace ui {

class PostedMessages {
public:
    // Queues `handler`, to run as an event of `target`. `sender` names the poster, so that it
    // can take back what it posted and was not run yet. Any thread.
    void post(const void* sender, TComponent* target, std::function<void()> handler);
    // Drops every message of `sender` not yet run. Any thread.
    void cancel(const void* sender);
    // Waits (at most `bound`) until a message is queued; true when one is.
    bool wait(std::chrono::milliseconds bound);
    bool empty() const;

    // User-interface thread: runs the messages queued when it is called, in order, each as an
    // outermost event of its target (an error goes to the application's exception handler,
    // the silent abort is dropped). Messages posted meanwhile wait for the next drain.
    void drain();

private:
    struct Message {
        const void* sender;
        TComponent* target;
        std::function<void()> handler;
    };
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Message> queue_;
    bool draining_ = false;
};

}  // namespace ui
