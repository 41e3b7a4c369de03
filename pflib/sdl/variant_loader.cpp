// The worker that reads texture variants off the main thread.
#include "pflib/sdl/variant_loader.h"

#include <algorithm>
#include <system_error>

namespace sdlbackend {

void VariantLoader::Ask(Job job) {
    std::lock_guard<std::mutex> lock(mMutex);
    Forget(job.id);
    mJobs.push_back(std::move(job));
    if (!mWorker.joinable()) {
        mStopping = false;
        try {
            mWorker = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: the texture stays as it is, and a later change of scale asks again.
            mJobs.clear();
            return;
        }
    }
    mWake.notify_one();
}

void VariantLoader::Drop(uint32_t id) {
    std::lock_guard<std::mutex> lock(mMutex);
    Forget(id);
}

void VariantLoader::Forget(uint32_t id) {
    mJobs.erase(
        std::remove_if(mJobs.begin(), mJobs.end(), [&](const Job& queued) { return queued.id == id; }),
        mJobs.end());
}

bool VariantLoader::Take(Done& done) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mDone.empty()) {
        return false;
    }
    done = std::move(mDone.front());
    mDone.pop_front();
    return true;
}

void VariantLoader::Stop() {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        mJobs.clear();
    }
    mWake.notify_one();
    if (mWorker.joinable()) {
        mWorker.join();
    }
    std::lock_guard<std::mutex> lock(mMutex);
    mDone.clear();
}

void VariantLoader::Run() {
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
        if (mStopping) {
            return;
        }
        Done done;
        done.job = std::move(mJobs.front());
        mJobs.pop_front();
        lock.unlock();
        done.pixels =
            pfcommon::LoadVariant(str(done.job.name), done.job.width, done.job.height, done.job.factor);
        lock.lock();
        mDone.push_back(std::move(done));
    }
}

} // namespace sdlbackend
