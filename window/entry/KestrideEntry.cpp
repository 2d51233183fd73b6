// The framework's entry program: the entry routine with no application of its
// own. It registers the window class, splits its command line and ends with
// exit code 0. The routine itself lives in the window library.
