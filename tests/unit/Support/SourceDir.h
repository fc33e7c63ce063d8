// The source tree's path, for the tests that read the shipped data where it is.
#pragma once

// Only SourceDir.cpp is compiled with the path: on a test file's command line it
// would make that file miss in a compiler cache shared by clones at other paths.
const char* SourceDir();
