// Built into every program of the sanitizer build: the options its
// AddressSanitizer runtime starts with. ASAN_OPTIONS in the environment still
// adds to them and overrides them.
//
// intercept_tls_get_addr=0: the runtime's own record of each thread's
// dynamically allocated TLS blocks guesses a block's size from the 16 bytes
// before it. When such a block happens to start 16 bytes into a page, those
// bytes are the allocator's chunk header, the guess comes out as a range near
// address 0x1000, and the leak checker crashes scanning it ("Tracer caught
// signal 11"). Whether it happens depends only on where the allocations fall,
// so a run that hits it hits it every time. The blocks need no record of
// their own here: the C library allocates them with malloc and keeps them in
// the thread's block table, which the leak checker already follows from the
// thread's static TLS.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

// Leaks the leak checker reports that are not ours: fontconfig loses a few
// hundred bytes of its parsed configuration files once per process (the
// system-font labels load it on first use).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
