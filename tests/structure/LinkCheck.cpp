// The program of the link checks: it runs nothing. Each check links every object of one layer's
// library with only the layers below it, so that the link fails when the layer calls up a layer.
int main() { return 0; }
