// The game executable. For now it runs the frame loop; the command line is kept stable for scripts.
int main() { return 0; }
