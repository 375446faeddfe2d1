# Writes the package's postrm from postrm.in with the SHA-256 of the shipped
# default settings, so that a purge can tell them from the instructor's.
#   cmake -DDEFAULTS=orvanto.ini -DIN=postrm.in -DOUT=postrm -P PackageScripts.cmake
file(SHA256 ${DEFAULTS} ORV_DEFAULTS_SHA256)
configure_file(${IN} ${OUT} @ONLY)
