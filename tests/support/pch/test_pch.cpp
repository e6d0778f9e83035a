// The compilation unit that builds the tests' precompiled header.
