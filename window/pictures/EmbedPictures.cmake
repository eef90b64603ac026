# Writes OUT, a C++ source that holds each picture file's bytes as an array, so the program
# shows its pictures whatever its working folder. Called with -DOUT=<file> -DDIR=<folder>.
set(pictures
  ReaderBoardJpeg reader-board.jpg
  PartnerLogoJpeg partner-logo.jpg
  MakerLogoBmp maker-logo.bmp)
set(text "// Generated from window/pictures by EmbedPictures.cmake; do not edit.\n")
string(APPEND text "#include \"Pictures.h\"\n\n")
list(LENGTH pictures count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET pictures ${i} name)
  list(GET pictures ${j} file)
  file(READ ${DIR}/${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  string(APPEND text "static const unsigned char ${name}Bytes[] = {\n${bytes}};\n")
  string(APPEND text "const PictureBytes ${name}{${name}Bytes, ${size}};\n\n")
endforeach()
file(WRITE ${OUT}.tmp "${text}")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
