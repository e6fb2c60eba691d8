/*
 * Carries work from server threads to the display's thread and replies back, under one mutex with
 * a condition variable each for jobs, replies and changes. call queues a job and sleeps on its
 * slot; serve_until takes jobs in order, runs them unlocked and answers through that slot. Caller
 * and job share the slot, so it outlives a caller that gave up.
 */
#include "platform/ui/display/request_queue.h"

#include <nlohmann/json.hpp>

namespace ui::display {

namespace {

// Invalid UTF-8 in an exception's text is replaced, since dump would otherwise throw here.
Reply queue_error_reply(int status, const std::string& why) {
    return {status, nlohmann::json{{"error", why}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
            kJsonType};
}

Reply unavailable(const std::string& why) { return queue_error_reply(503, why); }

}  // namespace

Reply RequestQueue::call(std::function<Reply()> work, Reply early, std::chrono::milliseconds timeout) {
    auto slot = std::make_shared<Slot>();
    std::unique_lock lock(mutex_);
    if (stopped_) return unavailable("A tela foi encerrada (veska ui parou)");
    jobs_.push_back({std::move(work), std::move(early), slot});
    queued_.notify_all();
    if (!replied_.wait_for(lock, timeout, [&] { return slot->replied || stopped_; })) {
        // A job still queued is then skipped by serve_until; one already running finishes and its
        // reply goes unread.
        slot->abandoned = true;
        return unavailable("A tela está ocupada; tente de novo");
    }
    if (!slot->replied) return unavailable("A tela foi encerrada (veska ui parou)");
    return slot->reply;
}

void RequestQueue::answer(Job& job, Reply reply) {
    std::lock_guard lock(mutex_);
    // The first reply stands: after an early one, the work's own result is dropped.
    if (job.slot->replied) return;
    job.slot->replied = true;
    job.slot->reply = std::move(reply);
    replied_.notify_all();
}

void RequestQueue::serve_until(const std::function<bool()>& done) {
    // Served from inside a running job: that job opened a modal loop.
    if (!running_.empty()) answer(*running_.back(), running_.back()->early);
    while (!done()) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopped_ || !jobs_.empty(); });
            if (stopped_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (job.slot->abandoned) continue;
        }
        // The lock is released by now, so the work may call serve_until itself. The pointer to the
        // local job stays valid because such inner loops return before this scope ends.
        running_.push_back(&job);
        Reply reply;
        try {
            reply = job.work();
        } catch (const std::exception& e) {
            reply = queue_error_reply(500, e.what());
        }
        running_.pop_back();
        answer(job, std::move(reply));
    }
}

long long RequestQueue::changes() const {
    std::lock_guard lock(mutex_);
    return changes_;
}

bool RequestQueue::wait_change(long long seen, std::chrono::steady_clock::time_point until) const {
    std::unique_lock lock(mutex_);
    // False on a timeout and also after stop, even if a change came too.
    return changed_.wait_until(lock, until, [&] { return changes_ != seen || stopped_; }) && !stopped_;
}

void RequestQueue::notify_change() {
    std::lock_guard lock(mutex_);
    ++changes_;
    changed_.notify_all();
}

void RequestQueue::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    queued_.notify_all();
    replied_.notify_all();
    changed_.notify_all();
}

bool RequestQueue::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

}  // namespace ui::display
