# Writes OUTPUT, a C++ source defining SplashPictureData and SplashPictureSize
# from INPUT's bytes, or an empty picture when INPUT does not exist.
set(_bytes "")
set(_size 0)
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" _hex HEX)
  string(LENGTH "${_hex}" _len)
  math(EXPR _size "${_len} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" _bytes "${_bytes}")
endif()
file(WRITE "${OUTPUT}.tmp"
  "#include \"app/SplashPicture.h\"\nnamespace kreslio {\n"
  "const uint8_t SplashPictureData[] = {\n${_bytes}0};\n"
  "const size_t SplashPictureSize = ${_size};\n}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
