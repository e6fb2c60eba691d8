/*
 * Holds a queue that threads fill and the user-interface thread empties. One mutex guards both the
 * queue and the draining flag, and it is released before a handler runs, so handlers may post or
 * cancel without deadlock.
 */
#include "platform/ui/posted_messages.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Application.h"

namespace ui {

void PostedMessages::post(const void* sender, TComponent* target, std::function<void()> handler) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({sender, target, std::move(handler)});
    }
    // Notified outside the lock, so the woken thread need not wait for it.
    posted_.notify_all();
}

void PostedMessages::cancel(const void* sender) {
    std::lock_guard lock(mutex_);
    // A message drain() has already taken out is beyond reach here.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [sender](const Message& m) { return m.sender == sender; }),
                 queue_.end());
}

bool PostedMessages::wait(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // The predicate returns at once for a queue already filled and ignores spurious wakeups.
    return posted_.wait_for(lock, bound, [this] { return !queue_.empty(); });
}

bool PostedMessages::empty() const {
    std::lock_guard lock(mutex_);
    return queue_.empty();
}

void PostedMessages::drain() {
    std::size_t count = 0;
    {
        std::lock_guard lock(mutex_);
        // A handler that drains again (a dialog it opens) must not run the queue out of order.
        if (draining_) return;
        draining_ = true;
        count = queue_.size();
    }
    struct Done {
        PostedMessages& self;
        // Clears the flag even when a handler's exception escapes; otherwise later drains would
        // return without running anything.
        ~Done() {
            std::lock_guard lock(self.mutex_);
            self.draining_ = false;
        }
    } done{*this};
    for (; count > 0; --count) {
        Message message;
        {
            std::lock_guard lock(mutex_);
            // A handler may have taken back messages that were counted.
            if (queue_.empty()) break;
            message = std::move(queue_.front());
            queue_.pop_front();
        }
        run_guarded(message.target, message.handler);
    }
}

}  // namespace ui
