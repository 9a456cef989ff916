// Starts and ends: the floor of a program's start-up, built and linked like
// the programs.
int main() { return 0; }
