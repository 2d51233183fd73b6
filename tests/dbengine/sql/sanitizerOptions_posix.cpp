// The address sanitizer of the native build reads its defaults from here.
// One allocation above 1 GiB is a size taken from a damaged file (no test
// of this program needs one): it is reported where it is made, instead of
// the machine's memory running out, or minutes of work, after it.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
