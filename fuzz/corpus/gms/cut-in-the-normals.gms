New object
New object
numverts numfaces
4 2

0 0 0
1 0 0
0 1 0
0 0 1


1 2 3
1 3 4


0 0 1
