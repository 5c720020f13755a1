// Replaced by the Qt backend's entry point.
int main() {
  return 1;
}
