#pragma once
// Ending the host at the first real fault of any thread, before the system can swallow it.
// Wine drops an exception raised in a procedure it called back while the host's window hooks
// are installed ("KiUserCallbackDispatcher ignoring exception") and the run goes on half-done;
// a vectored handler sees the fault first, names it on stderr ("crashed: exception 0xCODE
// (NAME) at ADDRESS in MODULE+OFFSET") and ends the process with exitCode.
// Exceptions that programs raise and handle in their normal course (C++ throws, debug
// output, RPC) pass untouched.

// Installs the handler first in the chain, and the unhandled-exception filter for whatever
// else reaches the top unhandled.
void EndRunOnCrash(int exitCode);
