#pragma once

// Polled by the page recognition between steps on the worker thread; false asks
// the recognition to stop.
class StepCallback {
public:
    virtual ~StepCallback() = default;
    virtual bool KeepGoing() = 0;
};

// Told (done, total) by a running engine; false asks it to stop.
class ProgressCallback {
public:
    virtual ~ProgressCallback() = default;
    virtual bool Report(int done, int total) = 0;
};
