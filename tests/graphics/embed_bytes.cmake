# cmake -DIN=file -DOUT=header.h -DNAME=kName -P embed_bytes.cmake: a file's bytes as a C++ array.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "#pragma once\n#include <cstdint>\ninline constexpr uint8_t ${NAME}[] = {${bytes}};\n")
