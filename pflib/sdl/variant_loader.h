// Reads texture variants on a worker thread, so that a change of scale never stalls a frame, and a read
// that hangs (a stalled network share, a failing disk) never holds up the game's end. Where no thread can
// start, as in a browser, a read is done at once on the asking thread.
#pragma once

#include "pflib/texture_variant.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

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
    // What the worker does with a job: the file's read by default; tests put in reads that wait.
    using Reader = std::function<pfcommon::VariantPixels(const Job&)>;

    VariantLoader();
    ~VariantLoader() { Stop(); }
    VariantLoader(const VariantLoader&) = delete;
    VariantLoader& operator=(const VariantLoader&) = delete;

    // Queues a read, replacing one still queued for the same id. The worker starts with the first job.
    void Ask(Job job);
    // Forgets a read still queued for the id (one under way still finishes).
    void Drop(uint32_t id);
    // A finished read, oldest first; false when none is ready. Never waits.
    bool Take(Done& done);
    // Ends the worker without waiting for it: what was queued or finished is dropped, and a read under
    // way ends on its own, its result thrown away. A later Ask starts a new worker.
    void Stop();
    // Waits until nothing is queued or being read (what was read waits for Take). For tests.
    void WaitUntilIdle();
    void SetReader(Reader reader);

  private:
    // Shared with the worker, which keeps it alive while a read it has given up on still runs.
    struct Queue {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<Job> jobs;
        std::deque<Done> done;
        bool stopping = false;
        bool reading = false;
        bool running = false; // a worker serves this queue
        Reader reader;
    };

    static void Run(std::shared_ptr<Queue> queue);
    static void Forget(Queue& queue, uint32_t id); // with the lock held

    std::shared_ptr<Queue> mQueue;
};

} // namespace sdlbackend
