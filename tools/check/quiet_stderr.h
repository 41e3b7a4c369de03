// Keeps the decoders' own complaints (libpng writes to stderr) out of the checker's report while it runs.
#pragma once

class nsQuietStderr {
  public:
    nsQuietStderr();
    ~nsQuietStderr();
    nsQuietStderr(const nsQuietStderr&) = delete;
    nsQuietStderr& operator=(const nsQuietStderr&) = delete;

  private:
    int mSaved = -1;
};
