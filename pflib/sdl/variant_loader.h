// Reads texture variants on a worker thread, so that a change of scale never stalls a frame.
#pragma once

#include "pflib/texture_variant.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace sdlbackend {

class VariantLoader {
  public:
    struct Job {
        uint32_t id = 0;
        uint64_t generation = 0; // tells this texture from a later one that reuses its id
        std::string name;        // the 1x file
        uint32_t width = 0;      // its size
        uint32_t height = 0;
        int factor = 1;
    };
    struct Done {
        Job job;
        pfcommon::VariantPixels pixels;
    };

    ~VariantLoader() { Stop(); }

    // Queues a read, replacing one still queued for the same id. The worker starts with the first job.
    void Ask(Job job);
    // Forgets a read still queued for the id (one under way still finishes).
    void Drop(uint32_t id);
    // A finished read, oldest first; false when none is ready. Never waits.
    bool Take(Done& done);
    // Waits for the read in progress and ends the worker; what was queued or finished is dropped.
    void Stop();

  private:
    void Run();
    void Forget(uint32_t id); // with the lock held

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    std::deque<Done> mDone;
    bool mStopping = false;
    std::thread mWorker;
};

} // namespace sdlbackend
