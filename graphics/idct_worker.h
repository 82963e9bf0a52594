#pragma once
// One IDCT worker: its record with events, lock and thread, and the procedure the thread runs.

#include "graphics/idct_worker_pool.h"

// Makes a record from the process heap and starts its thread; none when any part failed
// (then nothing made is left behind).
IdctWorker* createIdctWorker();

// Closes the worker's handles and frees its record; its thread must have ended.
void freeIdctWorker(IdctWorker* worker);
