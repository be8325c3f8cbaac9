#include "Korvan.h"

int main(int argc, char** argv) { return korvan::runKorvan(argc, argv); }
