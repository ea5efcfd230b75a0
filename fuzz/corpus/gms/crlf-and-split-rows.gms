New object
numverts numfaces
2 1
x
1.5 2
3 words
-4e1 .5 +3
ab
c
1 2 2
