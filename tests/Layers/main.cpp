// Links one library with everything in it and only what it stands on; running it does nothing.
int main() { return 0; }
