// The reader's entry point; the start-up sequence is filled in as the reader grows.
int main() { return 0; }
