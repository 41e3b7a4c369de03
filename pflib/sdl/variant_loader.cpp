// The worker that reads texture variants off the main thread.
#include "pflib/sdl/variant_loader.h"

#include "pflib/sdl/browser.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace sdlbackend {

namespace {

pfcommon::VariantPixels ReadFile(const VariantLoader::Job& job) {
    return pfcommon::LoadVariant(str(job.name), job.width, job.height, job.factor);
}

} // namespace

VariantLoader::VariantLoader() : mQueue(std::make_shared<Queue>()) {
    mQueue->reader = ReadFile;
}

void VariantLoader::SetReader(Reader reader) {
    std::lock_guard<std::mutex> lock(mQueue->mutex);
    mQueue->reader = reader ? std::move(reader) : Reader(ReadFile);
}

void VariantLoader::Ask(Job job) {
    Queue& queue = *mQueue;
    std::lock_guard<std::mutex> lock(queue.mutex);
    Forget(queue, job.id);
    if (!kThreads) {
        // Read here and now; the frame that asked takes it as if the worker had finished.
        Done done;
        done.job = std::move(job);
        done.pixels = queue.reader(done.job);
        queue.done.push_back(std::move(done));
        return;
    }
    queue.jobs.push_back(std::move(job));
    if (!queue.running) {
        try {
            // Detached: the game never waits for a read to end, and the worker holds its queue itself.
            std::thread(Run, mQueue).detach();
            queue.running = true;
        } catch (const std::system_error&) {
            // No thread to be had: the texture stays as it is, and a later change of scale asks again.
            queue.jobs.clear();
            return;
        }
    }
    queue.wake.notify_one();
}

void VariantLoader::Drop(uint32_t id) {
    std::lock_guard<std::mutex> lock(mQueue->mutex);
    Forget(*mQueue, id);
}

void VariantLoader::Forget(Queue& queue, uint32_t id) {
    queue.jobs.erase(std::remove_if(queue.jobs.begin(), queue.jobs.end(),
                                    [&](const Job& queued) { return queued.id == id; }),
                     queue.jobs.end());
}

bool VariantLoader::Take(Done& done) {
    std::lock_guard<std::mutex> lock(mQueue->mutex);
    if (mQueue->done.empty()) {
        return false;
    }
    done = std::move(mQueue->done.front());
    mQueue->done.pop_front();
    return true;
}

void VariantLoader::Stop() {
    Reader reader;
    {
        std::lock_guard<std::mutex> lock(mQueue->mutex);
        if (!mQueue->running) {
            mQueue->jobs.clear();
            mQueue->done.clear();
            return;
        }
        mQueue->stopping = true;
        mQueue->jobs.clear();
        mQueue->done.clear();
        reader = mQueue->reader;
    }
    mQueue->wake.notify_one();
    mQueue->idle.notify_all();
    // The old queue stays with its worker until the read under way ends; later asks get a new one.
    mQueue = std::make_shared<Queue>();
    mQueue->reader = std::move(reader);
}

void VariantLoader::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mQueue->mutex);
    Queue& queue = *mQueue;
    queue.idle.wait(lock, [&] { return queue.stopping || (queue.jobs.empty() && !queue.reading); });
}

void VariantLoader::Run(std::shared_ptr<Queue> shared) {
    Queue& queue = *shared;
    std::unique_lock<std::mutex> lock(queue.mutex);
    for (;;) {
        queue.wake.wait(lock, [&] { return queue.stopping || !queue.jobs.empty(); });
        if (queue.stopping) {
            return;
        }
        Done done;
        done.job = std::move(queue.jobs.front());
        queue.jobs.pop_front();
        queue.reading = true;
        const Reader reader = queue.reader;
        lock.unlock();
        done.pixels = reader(done.job);
        lock.lock();
        queue.reading = false;
        if (queue.stopping) {
            return;
        }
        queue.done.push_back(std::move(done));
        if (queue.jobs.empty()) {
            queue.idle.notify_all();
        }
    }
}

} // namespace sdlbackend
